/*
 * Forwards main-window icon lookups by name to the shared programIcon loader.
 */
#include "main/ui/MainIcons.h"

#include "platform/ui/ProgramIcons.h"

namespace MainIcons {

QIcon icon(const QString& name)
{
    return programIcon(name);
}

}
