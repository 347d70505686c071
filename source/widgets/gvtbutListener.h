#pragma once

class GvtBut;

// What a panel implements to hear the clicks of the GvtBut buttons it owns. The id is the
// button's numeric command id; the source lets the panel compare pointers instead.
class gvtbutListener
{
public:
    virtual ~gvtbutListener() = default;
    virtual void buttonClicked (GvtBut* source, int id) = 0;
};
