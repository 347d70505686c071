#pragma once

class GvtGrid_Prg;

// Hears the program name grid directly: a double click on a row arrives as code 15 with the
// selected program number.
class PrGridListener
{
public:
    virtual ~PrGridListener() = default;
    virtual void gridCallback (GvtGrid_Prg* grid, int code, int value) = 0;
};
