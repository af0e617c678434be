// SPDX-License-Identifier: MIT
// Where the running program lies, and the programs and files found relative to it.
#pragma once

#include <initializer_list>
#include <string>

// The folder of the running program (from /proc/self/exe), without a trailing slash; empty
// when the system does not say.
std::string programDir();

// The first of these paths, each relative to the program's folder unless absolute, that names
// an existing file; empty when none does.
std::string firstBesideProgram(std::initializer_list<std::string> relativePaths);

// The game folder of the build tree the program runs from: the checkout's data folder, named in
// the CMake cache beside the program; empty when the program does not run from a build tree.
std::string buildTreeDataDir(const std::string& programFolder);
