#pragma once
// Files of the lesson directory that a verb replaces.
#include <string>

// Replaces the file atomically; says on standard error why when it cannot.
bool written(const std::string& name, const std::string& bytes);
