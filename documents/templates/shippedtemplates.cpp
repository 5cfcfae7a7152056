/*
 * Gives a Qt resource path (prefix `:/`), which is read-only at run time.
 */
#include "documents/templates/shippedtemplates.h"

namespace vls::documents {

QString ShippedTemplatesFolder() { return QStringLiteral(":/templates"); }

}  // namespace vls::documents
