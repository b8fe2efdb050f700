#pragma once
// Each instruction set of the amplitude kernel as a test case of its own,
// reported as skipped where the processor lacks it, so that a suite run on
// such a processor says which kernels it left untested.

#include "crystal/amplitude_kernel.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace beugungsbilder {

namespace amplitude_kernel {
// Test names and failures show the instruction set by its name.
inline void PrintTo(Isa isa, std::ostream* out) { *out << IsaName(isa); }
}  // namespace amplitude_kernel

class OnEachIsa : public ::testing::TestWithParam<amplitude_kernel::Isa> {
protected:
    void SetUp() override
    {
        if (!amplitude_kernel::IsaAvailable(GetParam()))
            GTEST_SKIP() << "this processor lacks " << amplitude_kernel::IsaName(GetParam());
    }
};

// The case's name: the instruction set's name without the characters Google
// Test does not take in a name ("AVX-512" becomes "AVX512").
inline std::string IsaCaseName(const ::testing::TestParamInfo<amplitude_kernel::Isa>& info)
{
    std::string name;
    for (const char c : std::string(amplitude_kernel::IsaName(info.param)))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

}  // namespace beugungsbilder
