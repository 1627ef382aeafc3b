#pragma once
// Checks that a comparator is a strict weak order over a few values and that
// sorting them gives one order whatever order they arrive in: std::sort and
// std::stable_sort of every arrangement must give `expected`, which must be
// sorted. A comparator that goes round a circle (a before b before c before a)
// fails both.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace ZovTest {

template <class T, class Less>
void expectOneOrder(const std::string& what, const std::vector<T>& expected, Less less) {
    SCOPED_TRACE(what);
    const size_t n = expected.size();
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(less(expected[i], expected[i])) << "irreflexive at " << i;
        for (size_t j = 0; j < n; ++j) {
            EXPECT_FALSE(less(expected[i], expected[j]) && less(expected[j], expected[i]))
                << "asymmetric at " << i << ", " << j;
            for (size_t k = 0; k < n; ++k) {
                if (less(expected[i], expected[j]) && less(expected[j], expected[k])) {
                    EXPECT_TRUE(less(expected[i], expected[k]))
                        << "transitive at " << i << ", " << j << ", " << k;
                }
            }
        }
    }
    EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end(), less));
    std::vector<size_t> arrangement(n);
    std::iota(arrangement.begin(), arrangement.end(), size_t{0});
    do {
        std::vector<T> input;
        std::string from;
        for (size_t i : arrangement) {
            input.push_back(expected[i]);
            from += std::to_string(i);
        }
        std::vector<T> sorted = input;
        std::sort(sorted.begin(), sorted.end(), less);
        EXPECT_TRUE(sorted == expected) << "std::sort from arrangement " << from;
        std::vector<T> stable = input;
        std::stable_sort(stable.begin(), stable.end(), less);
        EXPECT_TRUE(stable == expected) << "std::stable_sort from arrangement " << from;
    } while (std::next_permutation(arrangement.begin(), arrangement.end()));
}

}  // namespace ZovTest
