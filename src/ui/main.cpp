// morva: the window.

#include <QApplication>

#include "ui/morva_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return morva::theApp.InitInstance(QApplication::arguments()) ? QApplication::exec() : 0;
}
