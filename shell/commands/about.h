#pragma once
// Help > About: the program's name, version and what it is for.
#include <string>

class Host;

// The version the build was made as (the project's version).
const char* programVersion();

// The text of the About box: name and version, then one paragraph on what the program does.
std::string aboutText();

// Shows the About box through the host, which adds its toolkit's version.
void showAbout(Host& host);
