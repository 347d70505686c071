#pragma once

// Window commands as single characters, from a caption strip or the top bar's drag:
// 'x' (120) minimise, 'y' (121) full screen on/off, 'z' (122) close, '{' (123) move.
class winToolListener
{
public:
    enum Command
    {
        minimise = 'x',
        fullScreen = 'y',
        closeWindow = 'z',
        move = '{'
    };

    virtual ~winToolListener() = default;
    virtual void callback (int command) = 0;
};
