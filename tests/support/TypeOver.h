#pragma once
// Typing into a field as a user does: the field focused, its whole text selected and typed over, and the
// key that ends the typing.

#include <QString>
#include <QTest>

namespace testsupport {

// Field: a line edit or a spin box (each has its own selectAll).
template <typename Field>
void TypeOver(Field *Edit, const QString &Text, Qt::Key Then = Qt::Key_Return)
{
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Then);
}

} // namespace testsupport
