// Build-time generator of the bitsliced S-box circuits of the link cipher.
// Prints, for each known box set, a struct of eight functions that evaluate one
// S-box on bit planes with AND, OR, XOR and AND-NOT only, so one evaluation
// serves as many blocks as a machine word (or vector) has bits.
//
// Each output bit is a 64-entry truth table. It is split on one input at a
// time (the input whose split is cheapest by a memoised tree cost), into the
// two halves or their difference, down to inputs and constants; every function
// already built for the box is reused, so outputs share their common parts.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "DesBoxes.h"

namespace {

using TT = uint64_t;  // bit x: the function's value for the six input bits x
constexpr TT kAll = ~TT(0);

// Positions x whose input v (0 = first, most significant) is one.
TT inputTable(int v) {
    TT t = 0;
    for (int x = 0; x < 64; ++x) {
        if ((x >> (5 - v)) & 1) {
            t |= TT(1) << x;
        }
    }
    return t;
}

class Builder {
  public:
    Builder() {
        for (int v = 0; v < 6; ++v) {
            _input[v] = inputTable(v);
            _known[_input[v]] = "a" + std::to_string(v);
        }
    }

    // Emits the lines computing f; returns the name holding it.
    std::string build(TT f) {
        auto it = _known.find(f);
        if (it != _known.end()) {
            return it->second;
        }
        for (int v = 0; v < 6; ++v) {
            if (f == ~_input[v]) {
                return remember(f, "~a" + std::to_string(v), 1);
            }
        }
        int bestVar = -1;
        int bestForm = 0;
        int bestCost = 1 << 30;
        for (int v = 0; v < 6; ++v) {
            TT f0, f1;
            if (!split(f, v, f0, f1)) {
                continue;
            }
            int form = 0;
            int c = splitCost(f0, f1, form, true);
            if (c < bestCost) {
                bestCost = c;
                bestVar = v;
                bestForm = form;
            }
        }
        TT f0, f1;
        split(f, bestVar, f0, f1);
        const std::string x = "a" + std::to_string(bestVar);
        std::string expr;
        switch (bestForm) {
            case kAndHigh:
                expr = x + " & " + build(f1);
                break;
            case kAndNotLow:
                expr = "~" + x + " & " + build(f0);
                break;
            case kOrLow:
                expr = x + " | " + build(f0);
                break;
            case kNotAndNot:
                expr = "~(~" + build(f1) + " & " + x + ")";
                ++_ops;  // the outer complement
                break;
            case kXorInput:
                expr = x + " ^ " + build(f0);
                break;
            case kLowXorDiff: {
                std::string low = build(f0);
                std::string diff = build(f0 ^ f1);
                expr = low + " ^ (" + x + " & " + diff + ")";
                ++_ops;
                break;
            }
            case kHighXorDiff: {
                std::string high = build(f1);
                std::string diff = build(f0 ^ f1);
                expr = high + " ^ (~" + x + " & " + diff + ")";
                ++_ops;
                break;
            }
            default: {  // kMux
                std::string low = build(f0);
                std::string high = build(f1);
                expr = "(" + x + " & " + high + ") | (~" + x + " & " + low + ")";
                _ops += 2;
                break;
            }
        }
        return remember(f, expr, 1);
    }

    void output(int bit, TT f) {
        const std::string name = build(f);
        _lines.push_back("        o" + std::to_string(bit) + " ^= " + name + ";");
        ++_ops;
    }

    const std::vector<std::string>& lines() const { return _lines; }
    int ops() const { return _ops; }

  private:
    std::string remember(TT f, const std::string& expr, int ops) {
        _ops += ops;
        const std::string name = "t" + std::to_string(_next++);
        _lines.push_back("        const V " + name + " = " + expr + ";");
        _known[f] = name;
        return name;
    }

    enum Form { kAndHigh = 1, kAndNotLow, kOrLow, kNotAndNot, kXorInput, kLowXorDiff, kHighXorDiff, kMux };

    // Cofactors of f on input v (each still a six-input table, free of v);
    // false when f does not depend on v.
    bool split(TT f, int v, TT& f0, TT& f1) const {
        const int w = 1 << (5 - v);
        const TT m = _input[v];
        TT hi = f & m;
        TT lo = f & ~m;
        f1 = hi | (hi >> w);
        f0 = lo | (lo << w);
        return f0 != f1;
    }

    // Cost of f as a tree; with `shared`, functions already built are free.
    int cost(TT f, bool shared) {
        if (f == 0 || f == kAll) {
            return 0;
        }
        if (shared && _known.count(f) != 0) {
            return 0;
        }
        for (int v = 0; v < 6; ++v) {
            if (f == _input[v]) {
                return 0;
            }
            if (f == ~_input[v]) {
                return 1;
            }
        }
        auto it = _cost.find(f);
        if (it != _cost.end() && !shared) {
            return it->second;
        }
        int best = 1 << 30;
        for (int v = 0; v < 6; ++v) {
            TT f0, f1;
            if (!split(f, v, f0, f1)) {
                continue;
            }
            int form = 0;
            int c = splitCost(f0, f1, form, shared);
            if (c < best) {
                best = c;
            }
        }
        if (!shared) {
            _cost[f] = best;
        }
        return best;
    }

    int splitCost(TT f0, TT f1, int& form, bool shared) {
        // Children are costed as trees: sharing below the first level is left
        // to the emission, which reuses whatever is already built.
        auto c = [this, shared](TT g) { return shared && _known.count(g) ? 0 : cost(g, false); };
        if (f0 == 0) {
            form = kAndHigh;
            return 1 + c(f1);
        }
        if (f1 == 0) {
            form = kAndNotLow;
            return 1 + c(f0);
        }
        if (f1 == kAll) {
            form = kOrLow;
            return 1 + c(f0);
        }
        if (f0 == kAll) {
            form = kNotAndNot;
            return 2 + c(f1);
        }
        if (f1 == ~f0) {
            form = kXorInput;
            return 1 + c(f0);
        }
        const int low = c(f0);
        const int high = c(f1);
        const int diff = c(f0 ^ f1);
        int best = 2 + low + diff;
        form = kLowXorDiff;
        if (2 + high + diff < best) {
            best = 2 + high + diff;
            form = kHighXorDiff;
        }
        if (3 + low + high < best) {
            best = 3 + low + high;
            form = kMux;
        }
        return best;
    }

    TT _input[6] = {};
    std::unordered_map<TT, std::string> _known;
    std::unordered_map<TT, int> _cost;
    std::vector<std::string> _lines;
    int _next = 0;
    int _ops = 0;
};

void printSet(const char* name, const Zov::DesBoxes::Set& set) {
    std::printf("struct %s {\n", name);
    for (int k = 0; k < 8; ++k) {
        Builder b;
        for (int bit = 0; bit < 4; ++bit) {
            TT f = 0;
            for (int x = 0; x < 64; ++x) {
                if ((set.box[k][x] >> (3 - bit)) & 1) {
                    f |= TT(1) << x;
                }
            }
            b.output(bit, f);
        }
        std::printf("    // %d operations\n", b.ops());
        std::printf("    template <class V>\n");
        std::printf(
            "    static inline void box%d(V a0, V a1, V a2, V a3, V a4, V a5, V& o0, V& o1, V& o2, V& o3) "
            "{\n",
            k);
        for (const std::string& line : b.lines()) {
            std::printf("%s\n", line.c_str());
        }
        std::printf("    }\n");
    }
    std::printf("};\n\n");
}

}  // namespace

int main() {
    std::printf("// Generated by DesCircuitGen at build time; do not edit.\n");
    std::printf("// boxK(inputs first to last, outputs most significant first): o ^= S-box K.\n\n");
    printSet("ProgramCircuits", Zov::DesBoxes::kProgram);
    printSet("StandardCircuits", Zov::DesBoxes::kStandard);
    return 0;
}
