#pragma once
// The program's version information, read from the resource VERSIONINFO ("Key=Value" lines)
// and handed to Qt as the application's name, version and organisation.
#include <map>
#include <string>

std::map<std::string, std::string> ReadVersionInfo();
void ApplyVersionInfo();
