// What the program makes sure of before its dialogue begins.
#pragma once

// Standard streams that are really there, and a write beyond the file-size
// limit that fails like any write instead of ending the run.
void startup();
