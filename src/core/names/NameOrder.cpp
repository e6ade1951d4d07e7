#include "names/NameOrder.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vantor::names {

namespace {

// UTF-8 to UTF-16; bytes that are not UTF-8 become U+FFFD. A UTF-8 text
// never needs more UTF-16 units than it has bytes.
void toUtf16(std::string_view text, std::u16string& out) {
  out.resize(text.size());
  if (text.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                       text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
}

// Runs an ICU string function that reports the length it needs, growing
// `out` once when the first guess was too small.
template <typename Fn>
std::u16string withRoom(size_t guess, Fn fn) {
  std::u16string out(std::max<size_t>(guess, 1), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = fn(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(static_cast<size_t>(length));
    status = U_ZERO_ERROR;
    length = fn(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  }
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return out;
}

}  // namespace

struct NameCollator::Impl {
  UCollator* collator = nullptr;
  std::u16string text;

  Impl() {
    // The root collation: the same order on every machine, whatever the
    // user's language, so a sorted games file reads the same everywhere.
    UErrorCode status = U_ZERO_ERROR;
    collator = ucol_open("", &status);
    if (U_FAILURE(status)) {
      if (collator) ucol_close(collator);
      collator = nullptr;
      return;
    }
    ucol_setStrength(collator, UCOL_TERTIARY);
  }
  ~Impl() {
    if (collator) ucol_close(collator);
  }

  // The name as it is collated: ASCII letters in lower case, since the games
  // file does not tell names apart by their case.
  void load(std::string_view name) {
    toUtf16(name, text);
    for (char16_t& c : text)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
};

NameCollator::NameCollator() : impl_(std::make_unique<Impl>()) {}
NameCollator::~NameCollator() = default;

void NameCollator::appendKey(std::string_view name, std::string& out) {
  impl_->load(name);
  const std::u16string& text = impl_->text;
  if (!impl_->collator) {
    // Without collation data the names still order by their folded text.
    for (char16_t c : text) {
      out += static_cast<char>(c >> 8);
      out += static_cast<char>(c & 0xFF);
    }
    return;
  }
  const size_t at = out.size();
  size_t room = text.size() * 3 + 16;
  for (;;) {
    out.resize(at + room);
    const int32_t needed = ucol_getSortKey(impl_->collator, reinterpret_cast<const UChar*>(text.data()),
                                           static_cast<int32_t>(text.size()),
                                           reinterpret_cast<uint8_t*>(out.data() + at), static_cast<int32_t>(room));
    if (needed <= static_cast<int32_t>(room)) {
      // The key ends in a zero byte, which adds nothing to the order.
      out.resize(at + static_cast<size_t>(std::max(needed - 1, 0)));
      return;
    }
    room = static_cast<size_t>(needed);
  }
}

std::string NameCollator::key(std::string_view name) {
  std::string k;
  appendKey(name, k);
  return k;
}

int NameCollator::compare(std::string_view a, std::string_view b) {
  const int c = key(a).compare(key(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::vector<uint32_t> orderByName(size_t count, const std::function<std::string_view(size_t)>& nameAt) {
  // One sort key per name, all in one buffer; the sort then compares bytes.
  NameCollator collator;
  std::string keys;
  std::vector<size_t> ends(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view name = nameAt(i);
    if (i == 0) keys.reserve(count * (name.size() * 2 + 8));
    collator.appendKey(name, keys);
    ends[i] = keys.size();
  }
  std::vector<std::string_view> key(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t begin = i == 0 ? 0 : ends[i - 1];
    key[i] = std::string_view(keys.data() + begin, ends[i] - begin);
  }
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return key[a] < key[b]; });
  return order;
}

std::u16string searchForm(std::string_view text) {
  std::u16string utf16;
  toUtf16(text, utf16);
  const auto* src = reinterpret_cast<const UChar*>(utf16.data());
  const auto srcLength = static_cast<int32_t>(utf16.size());
  const std::u16string folded = withRoom(utf16.size() + 8, [&](UChar* dest, int32_t cap, UErrorCode* status) {
    return u_strFoldCase(dest, cap, src, srcLength, U_FOLD_CASE_DEFAULT, status);
  });
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  if (U_FAILURE(status)) return folded;
  const std::u16string decomposed = withRoom(folded.size() * 2 + 8, [&](UChar* dest, int32_t cap, UErrorCode* st) {
    return unorm2_normalize(nfd, reinterpret_cast<const UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                            dest, cap, st);
  });
  // Accents are the combining marks that decomposition split off.
  std::u16string out;
  out.reserve(decomposed.size());
  const auto* d = reinterpret_cast<const UChar*>(decomposed.data());
  const auto length = static_cast<int32_t>(decomposed.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U16_NEXT(d, i, length, c);
    if (u_charType(c) != U_NON_SPACING_MARK) out.append(decomposed, static_cast<size_t>(start), static_cast<size_t>(i - start));
  }
  return out;
}

namespace {
// The searched form as UTF-8. Plain ASCII (most names) folds to lower case
// and has no accents to remove, so it needs no trip through UTF-16.
void appendSearchKey(std::string_view text, std::string& out) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return;
  }
  const std::u16string form = searchForm(text);
  if (form.empty()) return;
  const size_t at = out.size();
  out.resize(at + form.size() * 3);
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8WithSub(out.data() + at, static_cast<int32_t>(form.size() * 3), &length,
                     reinterpret_cast<const UChar*>(form.data()), static_cast<int32_t>(form.size()), 0xFFFD, nullptr,
                     &status);
  out.resize(at + (U_SUCCESS(status) ? static_cast<size_t>(length) : 0));
}
}  // namespace

void NameFilter::setNames(const std::vector<std::string>& names) { setNames(std::make_shared<const NameList>(names)); }

void NameFilter::setNames(Names names) {
  names_ = std::move(names);
  const NameList& list = *names_;
  order_ = orderByName(list.size(), [&list](size_t i) { return list[i]; });
  forms_.clear();
  starts_.clear();
  starts_.reserve(list.size() + 1);
  const size_t bytes = list.bytes() + list.size();
  forms_.reserve(bytes + bytes / 8);
  for (uint32_t i : order_) {
    starts_.push_back(static_cast<uint32_t>(forms_.size()));
    appendSearchKey(list[i], forms_);
    forms_ += '\n';
  }
  starts_.push_back(static_cast<uint32_t>(forms_.size()));
  lastWanted_.clear();
  lastRanks_.clear();
  spareRanks_.clear();
}

namespace {
// Whether the searched form `form` holds `wanted` (at least one byte long):
// memchr finds each place the first byte is, the rest is compared in place.
inline bool holds(const char* form, size_t length, const std::string& wanted) {
  const size_t m = wanted.size();
  if (length < m) return false;
  const char first = wanted[0];
  const char* p = form;
  const char* const end = form + (length - m + 1);  // past the last place a match can start
  while (p < end) {
    p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(end - p)));
    if (!p) return false;
    size_t k = 1;
    while (k < m && p[k] == wanted[k]) ++k;
    if (k == m) return true;
    ++p;
  }
  return false;
}
}  // namespace

std::vector<uint32_t> NameFilter::matches(std::string_view typed) const {
  std::string wanted;
  appendSearchKey(typed, wanted);
  std::vector<uint32_t> out;
  if (wanted.empty()) {
    out.assign(order_.begin(), order_.end());
    return out;
  }
  if (wanted == lastWanted_) {
    // The same text again (a completer asks more than once per key).
  } else {
    std::vector<uint32_t>& ranks = spareRanks_;
    ranks.clear();
    if (wanted.find('\n') != std::string::npos) {
      // No name holds a line break.
    } else if (!lastWanted_.empty() && wanted.find(lastWanted_) != std::string::npos) {
      // A name holding the new text holds the old one: look only among its matches.
      const char* forms = forms_.data();
      for (uint32_t r : lastRanks_)
        if (holds(forms + starts_[r], starts_[r + 1] - starts_[r] - 1, wanted)) ranks.push_back(r);
    } else {
      // One pass over all forms: memchr finds the first byte, the rest is
      // compared in place, and a hit moves on to the next name.
      const char* base = forms_.data();
      const size_t m = wanted.size();
      const size_t size = forms_.size();
      size_t from = 0;
      uint32_t r = 0;  // the name a hit lies in: hits only move forward
      while (from + m <= size) {
        const void* found = std::memchr(base + from, wanted[0], size - m + 1 - from);
        if (!found) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(found) - base);
        size_t k = 1;
        while (k < m && base[at + k] == wanted[k]) ++k;
        if (k < m) {
          from = at + 1;
          continue;
        }
        while (starts_[r + 1] <= at) ++r;
        ranks.push_back(r);
        from = starts_[r + 1];
      }
    }
    std::swap(lastRanks_, ranks);
    lastWanted_ = std::move(wanted);
  }
  out.resize(lastRanks_.size());
  for (size_t i = 0; i < lastRanks_.size(); ++i) out[i] = order_[lastRanks_[i]];
  return out;
}

}  // namespace vantor::names
