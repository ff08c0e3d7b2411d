#pragma once

#include "service/EntityData.h"

// One well of a well collection.
class WellData : public EntityData
{
public:
    int WellID = 0;             // id of the well on the server
    bool Selected = false;      // the user has selected the well
    bool Displayed = false;     // the well passes the collection's filters and is drawn
};
