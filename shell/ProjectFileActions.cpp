/*
 * Defines the interface's virtual destructor out of line, so implementations can be deleted
 * through a base pointer.
 */
#include "shell/ProjectFileActions.h"

ProjectFileActions::~ProjectFileActions() = default;
