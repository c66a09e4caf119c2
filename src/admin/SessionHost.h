#pragma once

// What the login needs of the main window: to show and hide its commands by
// the new operator's rights, and the steps it takes after a successful login.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    // Shows exactly the commands the operator holds (Rights::apply on the window).
    virtual void applyRights() = 0;
    // Re-attaches the list handlers and shows the operator and the time in the status bar.
    virtual void sessionStarted() = 0;
};
