// Message boxes over QMessageBox, modal to the window on top.
#include "platform/MsgBox.h"

#include <QMessageBox>

#include "platform/App.h"
#include "platform/Form.h"

namespace platform {

Integer MsgBox(const String& prompt, Integer buttons) {
  App& app = App::Current();
  if (app.Ended()) return vbOK;
  if (app.Seams().answerMessageBox) return app.Seams().answerMessageBox(prompt, buttons);

  // The run time's line break is CR LF; Qt wants LF alone.
  QString text = QString::fromStdString(prompt);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const auto icon = (buttons & vbInformation) ? QMessageBox::Information : QMessageBox::NoIcon;
  QMessageBox box(icon, QString::fromStdString(app.Title()), text, QMessageBox::Ok, app.TopForm());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return vbOK;
}

}  // namespace platform
