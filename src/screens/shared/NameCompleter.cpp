#include "shared/NameCompleter.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <condition_variable>
#include <mutex>

#include "shared/GameListModel.h"
#include "shared/ScreenContext.h"

namespace vantor {

// The offered names: positions into the filter's names, in the order shown.
class NameMatches : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  bool set(names::NameFilter::Names names, std::vector<uint32_t> rows) {
    if (names == names_ && rows == rows_) return false;
    beginResetModel();
    names_ = std::move(names);
    rows_ = std::move(rows);
    endResetModel();
    return true;
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= rows_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const std::string_view name = (*names_)[rows_[static_cast<size_t>(index.row())]];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }

 private:
  names::NameFilter::Names names_;
  std::vector<uint32_t> rows_;
};

// The popup: the completer's usual list, which keeps its layout when the
// completer resets it to the very rows it already shows. The line edit asks
// the completer twice for every key typed, and laying out half a million
// offered rows a second time would double the wait for the first key.
class NamePopup : public QListView {
 public:
  NamePopup() {
    // As the completer makes its own list.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the height of one line of text: the popup needs not lay
    // out each name to place them.
    setUniformItemSizes(true);
  }
  // The next reset brings back the same rows.
  void keepNextReset(bool keep) { keep_ = keep; }
  void reset() override {
    const bool same = keep_ && model() && model()->rowCount(rootIndex()) == rowsAtReset_;
    keep_ = false;
    if (same) return;
    QListView::reset();
    rowsAtReset_ = model() ? model()->rowCount(rootIndex()) : -1;
  }

 private:
  bool keep_ = false;
  int rowsAtReset_ = -1;
};

NameCompleter::NameCompleter(QAbstractItemModel* names, QObject* parent)
    : QCompleter(parent), names_(names), gameList_(qobject_cast<GameListModel*>(names)),
      shown_(new NameMatches(this)) {
  setModel(shown_);
  setCompletionMode(QCompleter::PopupCompletion);
  setFilterMode(Qt::MatchContains);
  popup_ = new NamePopup;
  setPopup(popup_.data());
  auto changed = [this] { namesChanged(); };
  connect(names_, &QAbstractItemModel::modelReset, this, changed);
  connect(names_, &QAbstractItemModel::rowsInserted, this, changed);
  connect(names_, &QAbstractItemModel::rowsRemoved, this, changed);
  connect(names_, &QAbstractItemModel::rowsMoved, this, changed);
  connect(names_, &QAbstractItemModel::dataChanged, this, changed);
  if (gameList_) namesChanged();
}

struct NameCompleter::Preparation {
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
  std::unique_ptr<names::NameFilter> filter;
};

NameCompleter::~NameCompleter() {
  for (auto& [thread, preparation] : workers_) thread.join();
}

void NameCompleter::namesChanged() {
  stale_ = true;
  if (!gameList_) return;  // another model is read when a key needs it
  // Workers of earlier fills that are done are joined.
  for (auto it = workers_.begin(); it != workers_.end();) {
    bool done;
    {
      std::lock_guard lock(it->second->mutex);
      done = it->second->done;
    }
    if (done) {
      it->first.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
  // The game list's names are shared, never changed in place: the filter is
  // prepared from them at once, on a thread of its own at a lower priority,
  // so the window's own work goes first.
  auto preparation = std::make_shared<Preparation>();
  std::thread worker([this, preparation, names = gameList_->names()] {
    setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
    auto f = std::make_unique<names::NameFilter>();
    f->setNames(names);
    // The window's thread takes up the text the list set meanwhile. Posted
    // before the filter is handed over, so whoever waited for the filter
    // finds the notice already queued. (The completer joins this thread
    // before it goes, so it is here to post to.)
    QMetaObject::invokeMethod(this, [this, preparation] { prepared(preparation); }, Qt::QueuedConnection);
    std::lock_guard lock(preparation->mutex);
    preparation->filter = std::move(f);
    preparation->done = true;
    preparation->ready.notify_all();
  });
  workers_.emplace_back(std::move(worker), preparation);
  preparing_ = std::move(preparation);
  stale_ = false;
}

names::NameFilter& NameCompleter::filter() const {
  if (preparing_) {
    std::unique_lock lock(preparing_->mutex);
    preparing_->ready.wait(lock, [this] { return preparing_->done; });
    filter_ = std::move(preparing_->filter);
    ++filterNumber_;
    lock.unlock();
    preparing_.reset();
  }
  if (stale_ || !filter_) {
    std::vector<std::string> list;
    const int rows = names_->rowCount();
    list.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) list.push_back(ss(names_->index(r, 0).data().toString()));
    filter_ = std::make_unique<names::NameFilter>();
    filter_->setNames(list);
    ++filterNumber_;
    stale_ = false;
  }
  return *filter_;
}

void NameCompleter::waitUntilPrepared() const { filter(); }

QStringList NameCompleter::splitPath(const QString& path) const {
  refill(path);
  // Every name offered matches; an empty prefix keeps them all.
  return {QString()};
}

bool NameCompleter::setByTheList(const QString& text) const {
  // The combo box puts the chosen name into its line edit (which leaves it
  // unmodified) and hands the completer the same text, with no popup open.
  // The completer works for the combo box or for its line edit.
  const QLineEdit* edit = qobject_cast<const QLineEdit*>(widget());
  if (const auto* box = qobject_cast<const QComboBox*>(widget())) edit = box->lineEdit();
  return edit && !edit->isModified() && edit->text() == text && !(popup_ && popup_->isVisible());
}

void NameCompleter::prepared(const std::shared_ptr<Preparation>& preparation) {
  // A later fill's preparation brings its own notice; one already taken up
  // (a key that waited for it) leaves the filter ready.
  if (!deferred_ || (preparing_ && preparation != preparing_)) return;
  filter();  // the worker hands it over a moment after posting
  refill(deferredText_);
}

void NameCompleter::refill(const QString& typed) const {
  // The list names its current game as soon as it is filled, long before
  // anyone types; the window does not wait on the preparation for that.
  // Whatever is typed or asked for waits as before.
  if (preparing_ && setByTheList(typed)) {
    bool done;
    {
      std::lock_guard lock(preparing_->mutex);
      done = preparing_->done;
    }
    if (!done) {
      deferred_ = true;
      deferredText_ = typed;
      if (popup_ && popup() == popup_) popup_->keepNextReset(false);
      return;
    }
  }
  deferred_ = false;
  names::NameFilter& f = filter();
  // The same text over the same names: the offered rows stand as they are.
  const bool same = filterNumber_ == shownFilter_ && typed == shownText_;
  if (!same) {
    shown_->set(f.sharedNames(), f.matches(ss(typed)));
    shownFilter_ = filterNumber_;
    shownText_ = typed;
  }
  // A popup set by a caller in place of ours relays itself out as usual.
  if (popup_ && popup() == popup_) popup_->keepNextReset(same);
}

}  // namespace vantor
