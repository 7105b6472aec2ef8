#pragma once
// The whole of brimolax-cli but its main(): one command line parsed and its command run
// in this process, returning the exit status (cli/commands.h). A std::bad_alloc on this
// thread, memory taken outside the allocation hook, ends the command where it started:
// its records are released, a half-written file removed, and it is reported like any
// other failed allocation, one line and status 3.
int runCommandLine(int argc, const char* const* argv);
