// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/vector_path.h"

#include <gtest/gtest.h>
#include <string>

namespace nalvor {

// A test run once per vector path; a path that this processor or its system lacks is skipped.
class EachVectorPath : public testing::TestWithParam<VectorPath>
{
protected:
    void SetUp() override
    {
        if (!VectorPathSupported(GetParam())) {
            GTEST_SKIP() << "this processor or its operating system lacks the instructions of "
                         << VectorPathTestName(GetParam());
        }
    }

public:
    static std::string VectorPathTestName(VectorPath path)
    {
        switch (path) {
        case VectorPath::Sse2:
            return "Sse2";
        case VectorPath::Avx2:
            return "Avx2";
        case VectorPath::Avx512:
            return "Avx512";
        }
        return "Unknown";
    }

    static std::string TestName(const testing::TestParamInfo<VectorPath>& info)
    {
        return VectorPathTestName(info.param);
    }
};

inline const auto kEveryVectorPath =
    testing::Values(VectorPath::Sse2, VectorPath::Avx2, VectorPath::Avx512);

} // namespace nalvor
