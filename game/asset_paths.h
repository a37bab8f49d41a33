// Where the game's pictures and sounds are looked for: the current directory
// first, then beside the executable, then the installed data directory
// (found from the executable, so a moved installation still finds it).
#pragma once
#include <string>
#include <vector>

// The directories looked in, in order, each named once.
std::vector<std::string> Asset_Directories();

// The path of `file` in the first of `dirs` that holds it; "" when none does.
std::string Find_Asset(const char* file, const std::vector<std::string>& dirs);

// What the game hands its loaders for one of its files: the path where it
// was found, or the bare name when it is nowhere, so the load fails as it
// would have.
std::string Asset_Path(const char* file);
