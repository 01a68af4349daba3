#pragma once
// Files of the lesson directory that a verb replaces.
#include <string>

#include "console/files.h"

// Replaces the file atomically; says on standard error why when it cannot.
bool written(const std::string& name, const std::string& bytes);

// Whether the verb holds the turn of the lesson directory's writers; says on standard
// error why it writes nothing when it does not.
bool turn_held(const DirectoryTurn& turn);
