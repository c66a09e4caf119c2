/*
 * Gives the application one place where errors are caught. notify routes every event through
 * ErrorBoundary::deliver, which reports any exception that escapes and returns false. The
 * constructor installs the window-based busy waiter, message responder and file chooser into their
 * seams, and the destructor removes them in reverse order.
 */
#include "app/ui/ErrorBoundary.h"

#include "app/AppTexts.h"
#include "app/ui/BusyWaitDialog.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "platform/Messages.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

#include <exception>
#include <memory>

namespace ErrorBoundary {

bool deliver(const std::function<bool()>& delivery)
{
    try {
        return delivery();
    } catch (const DbError& error) {
        DataMessages::report(error, DataMessages::kOperationFailed);
    } catch (const std::exception& error) {
        ShowMess(AppTexts::kProgramError + QString::fromLocal8Bit(error.what()), MessFailure);
    } catch (...) {
        ShowMess(AppTexts::kProgramError + AppTexts::kUnknownError, MessFailure);
    }
    return false;
}

}

DossaraApplication::DossaraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    BusyWaiterSeam::install(std::make_unique<WindowBusyWaiter>());
    MessageSeam::install(std::make_unique<BoxMessageResponder>());
    FileChooserSeam::install(std::make_unique<DialogFileChooser>());
}

DossaraApplication::~DossaraApplication()
{
    // Uninstalled in the reverse order of installation, while the application object still exists.
    FileChooserSeam::install(nullptr);
    MessageSeam::install(nullptr);
    BusyWaiterSeam::install(nullptr);
}

bool DossaraApplication::notify(QObject* receiver, QEvent* event)
{
    return ErrorBoundary::deliver([&] { return QApplication::notify(receiver, event); });
}
