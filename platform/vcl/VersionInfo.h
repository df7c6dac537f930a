#pragma once
// The program's version information, read from the resource VERSIONINFO ("Key=Value" lines)
// and handed to Qt as the application's name, version and organisation.
void ApplyVersionInfo();
