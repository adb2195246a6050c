// The shared state the equations of state read, set to a known model and
// put back after each test: model 3 of an iron white-dwarf set, code 0,
// quark limit off, alpha 0.3333.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "eos/eos.h"
#include "run/modelset.h"

class EosState : public testing::Test {
protected:
    void SetUp() override
    {
        savedm = m;
        m = 3;
        savedcondition = condition[m];
        saveddwarfz = dwarfz[m];
        saveddwarfa = dwarfa[m];
        savednovas = novas;
        savedquarks = quarks;
        savedalpha = alpha;
        savedro00 = ro00;
        condition[m] = 0;
        dwarfz[m] = 26;
        dwarfa[m] = 56.0;
        novas = 0;
        quarks = 0;
        alpha = 0.3333;
        ro00 = 0.0;
    }

    void TearDown() override
    {
        condition[m] = savedcondition;
        dwarfz[m] = saveddwarfz;
        dwarfa[m] = saveddwarfa;
        m = savedm;
        novas = savednovas;
        quarks = savedquarks;
        alpha = savedalpha;
        ro00 = savedro00;
    }

    // The pressure of condition code `code` at `ro` for the current model.
    double law(std::int16_t code, double ro)
    {
        condition[m] = code;
        return eos(ro);
    }

private:
    std::int16_t savedm = 0;
    std::int16_t savedcondition = 0;
    std::int16_t saveddwarfz = 0;
    double saveddwarfa = 0.0;
    std::int16_t savednovas = 0;
    std::int16_t savedquarks = 0;
    double savedalpha = 0.0;
    double savedro00 = 0.0;
};
