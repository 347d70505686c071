#pragma once

// Told after every event the hub queues. The operation must only schedule work on the message
// thread (the main component triggers its asynchronous update).
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void callback() = 0;
};
