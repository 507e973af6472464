// Placeholder until the main dialog lands: shows an empty window so that the
// set-up command has something to start.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quillet"));
    label.setWindowTitle(QStringLiteral("Quillet"));
    label.resize(400, 200);
    label.show();
    return QApplication::exec();
}
