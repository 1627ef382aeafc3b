#pragma once
// One card-kind material of an evolution step: a hero id (or, for a step
// that takes any cards of a star, that star) and how many cards it takes.
class EvolutionMaterial {
  public:
    EvolutionMaterial() = default;
    EvolutionMaterial(int idOrStar, int num) : _idOrStar(idOrStar), _num(num) {}
    virtual ~EvolutionMaterial() = default;
    EvolutionMaterial(const EvolutionMaterial&) = default;
    EvolutionMaterial& operator=(const EvolutionMaterial&) = default;

    virtual int getIdOrStar() const { return _idOrStar; }
    virtual void setIdOrStar(int value) { _idOrStar = value; }
    virtual int getNum() const { return _num; }
    virtual void setNum(int value) { _num = value; }

  private:
    int _idOrStar = 0;
    int _num = 0;
};
