#pragma once

// Empty polymorphic base of the per-site records that collections keep in
// lists and maps.
class EntityData
{
public:
    virtual ~EntityData() = default;
};
