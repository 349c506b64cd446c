#include "AccessibleFactory.h"

#include "LineEditAccessible.h"
#include "MessageDialog.h"
#include "MessageTextAccessible.h"
#include "MessageTextView.h"
#include "UpDown.h"
#include "UpDownAccessible.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

QAccessibleInterface* createAccessibleInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);

    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("MessageDialog")) {
        const bool error =
            static_cast<MessageDialog*>(widget)->icon() == MessageDialog::Icon::Error;
        return new QAccessibleWidget(widget,
                                     error ? QAccessible::AlertMessage : QAccessible::Dialog);
    }
    if (className == QLatin1String("MessageTextView"))
        return new MessageTextAccessible(static_cast<MessageTextView*>(widget));
    if (className == QLatin1String("UpDown"))
        return new UpDownAccessible(static_cast<UpDown*>(widget));
    // The program's own line edits; those inside Qt's spin and combo boxes stay Qt's.
    if (className == QLatin1String("QLineEdit") &&
        !qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) &&
        !qobject_cast<QComboBox*>(widget->parentWidget()))
        return new LineEditAccessible(static_cast<QLineEdit*>(widget));
    // A plain frame only draws a border around what lies over it; Qt calls that a frame, the
    // role of a top-level window.
    if (className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}
