#pragma once
// The solo-ride stages, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] SoloPassData built" / "[data] SoloPassData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class SoloPassData {
  public:
    SoloPassData();
    ~SoloPassData();
    SoloPassData(const SoloPassData&) = delete;
    SoloPassData& operator=(const SoloPassData&) = delete;
};
