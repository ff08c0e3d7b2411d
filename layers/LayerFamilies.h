#pragma once

// Registers every folder of the object tree, in tree order, with the
// program's family registry, and the hooks through which the application
// state starts and ends the families' threads and lookups and the charts reach
// its levels and time period. Call it before the first application state and
// object tree are built; calling it again changes nothing.
void registerLayerFamilies();
