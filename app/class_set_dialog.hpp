#pragma once
// The "Klassensatz" dialog: the range of structure numbers, whether the
// solutions follow, the paper, and the way out, as a PDF file or to a
// printer. Making the set, with its progress window, and reporting how it
// ended live here too.

#include "app/class_set.hpp"
#include "app/message_sink.hpp"
#include "app/class_set_pages.hpp"
#include "app/page_layout.hpp"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace beugungsbilder {

class ClassSetDialog : public QDialog {
    Q_OBJECT
public:
    // `window` gives the inputs of the runs; messages go to `sink`; `folder`
    // is where the PDF is proposed and remembers where it went.
    ClassSetDialog(QWidget* parent, const RunControls& window, MessageSink& sink, QString& folder);

    // The two ways out, as their buttons do them.
    void saveAsPdf();
    void print();

private:
    std::optional<ClassSetRange> readRange();
    void showCount();
    PaperFormat paper() const;
    // How a set that stopped ended: the run's box, and the dialog closes,
    // since the cause lies in the window's inputs; nothing after "Abbrechen".
    void report(const ClassSetStop& stop);

    // Writes or prints the pages of the made sheets, telling the progress of
    // each page; no value when the progress cancelled, else the German
    // failure, empty on success.
    using Delivery = std::function<std::optional<QString>(const std::vector<ClassSetSheet>& sheets,
                                                          bool withSolutions, const PageProgress& progress)>;
    enum class PagesCancel { Yes, No };
    // Both ways out: the runs of every sheet, then their delivery, under one
    // progress window that counts runs and pages together (and offers
    // "Abbrechen" for the pages only where `pagesCancel` allows); a stop, a
    // failure or success ends as the user must learn of it.
    void makeAndDeliver(const ClassSetRange& range, PagesCancel pagesCancel, const Delivery& deliver);

    const RunControls& window_;
    MessageSink& sink_;
    QString& folder_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLabel* count_ = nullptr;
    QCheckBox* solutions_ = nullptr;
    QComboBox* paper_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The whole "Klassensatz …" step: the dialog, and what its buttons lead to.
void OpenClassSet(QWidget* parent, const RunControls& window, MessageSink& sink, QString& folder);

// "Klassensatz …" with Ctrl+K, for the picture's context menu, doing `open`.
QAction* ClassSetAction(QWidget* picture, std::function<void()> open);

}  // namespace beugungsbilder
