#pragma once

// Registers every folder of the object tree, in tree order, with the
// program's family registry. Call it before the first object tree is built;
// calling it again changes nothing.
void registerLayerFamilies();
