// Run control: options, entry, processing, the report and the restart file.
#pragma once

void setdef();
void changedefaults();
void showconditioncodes();
void modelentry();
void processlist();
void process();
void starcal();
void file_list();
void save();
[[noreturn]] void restore();
