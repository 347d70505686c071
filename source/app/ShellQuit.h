#pragma once

// The window's close command quits only the desktop application. Inside a plug-in host the
// framework's message loop belongs to the host, so the command does nothing there.
namespace ShellQuit
{
// True when the application was asked to quit.
bool quitIfStandaloneApp();
} // namespace ShellQuit
