#pragma once
// The C library keeps the pages of freed heap memory for later allocations, even where the
// program will not need them again; after a large structure goes (a laid-out copy of a
// script), they go back to the system.
void returnFreedMemory();
