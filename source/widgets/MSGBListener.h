#pragma once

class Message_Box;

// What the owner of a Message_Box implements. Each call carries the box and the code the box was
// made with, so one owner can tell several questions apart.
class MSGBListener
{
public:
    virtual ~MSGBListener() = default;
    virtual void okClicked (Message_Box* box, int code) = 0;
    virtual void cancelClicked (Message_Box* box, int code) = 0;
    virtual void waitFinished (Message_Box* box, int code) = 0;
};
