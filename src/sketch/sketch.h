// The DUDI VAROZU: observational calculators and the Eddington standard model.
#pragma once

void listmainseq();
void polytrope();
