// The program-wide look that every window starts with.
#pragma once

class QApplication;

namespace quorrel::app {

// The plain look with Fusion's palette, a CJK-capable font at the size of a dialog font, the
// program's icon, and Qt's own texts in Chinese.
void prepareApplication(QApplication& application);

}  // namespace quorrel::app
