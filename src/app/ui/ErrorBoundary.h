#pragma once

#include <QApplication>

#include <functional>

namespace ErrorBoundary {
// Runs one delivery of an event. An exception that escapes it is shown as a
// failure (kind 3; a busy or damaged database with its own message) and the
// program goes on; the event counts as not handled.
bool deliver(const std::function<bool()>& delivery);
}

// The program's application object: every event passes the one error
// boundary; messages are shown in message boxes, files chosen in file
// dialogs, and a statement waiting for the database shows the busy cursor and
// a cancellable wait window.
class DossaraApplication : public QApplication {
    Q_OBJECT
public:
    DossaraApplication(int& argc, char** argv);
    ~DossaraApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};
