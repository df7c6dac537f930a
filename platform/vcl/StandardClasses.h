#pragma once
// Registers the library's own component classes for window descriptions.
void RegisterStandardClasses();
