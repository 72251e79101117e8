// The same program with Qt's QToolBox, to its first frame:
//
//   toolbox_first_frame FOLDER WIDTH HEIGHT GROUPS ITEMS
//
// GROUPS pages of ITEMS tool buttons, each with its caption ("Item N") under
// its icon, FOLDER/G-I.png decoded from the file, pages "Group G", the
// window WIDTH × HEIGHT.

#include "FirstFrame.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 6)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QToolBox toolBox;
    for (int g = 1; g <= std::atoi(argv[4]); ++g) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        for (int i = 1; i <= std::atoi(argv[5]); ++i) {
            auto* button = new QToolButton;
            button->setIcon(QIcon(QPixmap(folder + QString("/%1-%2.png").arg(g).arg(i))));
            button->setIconSize(QSize(32, 32));
            button->setText(QString("Item %1").arg(i));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            layout->addWidget(button);
        }
        toolBox.addItem(page, QString("Group %1").arg(g));
    }
    toolBox.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    const stacklet::bench::FirstFrame frame(toolBox);
    toolBox.show();
    return app.exec();
}
