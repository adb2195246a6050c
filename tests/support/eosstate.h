// The equations of state read the current model of the shared state: a
// fixture whose every test starts on model 3 of a fresh iron white-dwarf
// set, code 0, quark limit off, alpha 0.3333.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "eos/eos.h"
#include "modelsetup.h"

class EosState : public testing::Test {
protected:
    void SetUp() override
    {
        freshset(4);
        m = 3;
        novas = 0;
    }

    // The pressure of condition code `code` at `ro` for the current model.
    double law(std::int16_t code, double ro)
    {
        condition[m] = code;
        return eos(ro);
    }
};
