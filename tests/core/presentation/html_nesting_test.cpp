// Bounding an HTML walkthrough's nesting before the rich-text reader sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/viewers/HtmlNesting.h"

namespace vantor::viewers {
namespace {

std::string repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// How deep the elements of a page nest, counted from its tags alone (every
// tag but a void one opens or closes a level), and its text without tags.
struct Shape {
  size_t depth = 0;
  std::string text;
};

Shape shapeOf(const std::string& html) {
  static const std::vector<std::string> voids = {"br", "hr", "img", "meta", "link", "input"};
  Shape s;
  size_t depth = 0;
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      s.text += html[i++];
      continue;
    }
    const size_t end = html.find('>', i);
    const std::string tag = html.substr(i + 1, end - i - 1);
    i = end + 1;
    if (tag.empty() || tag[0] == '!') continue;
    if (tag[0] == '/') {
      if (depth > 0) --depth;
      continue;
    }
    const std::string name = tag.substr(0, tag.find_first_of(" /"));
    if (std::find(voids.begin(), voids.end(), name) != voids.end()) continue;
    s.depth = std::max(s.depth, ++depth);
  }
  return s;
}

// 200,000 levels of one shape or another come out at most kMaxHtmlDepth
// deep, with all of their text, in one pass: the output is never much
// longer than the page.
TEST(HtmlNesting, DeepPagesComeOutBoundedWithAllTheirText) {
  constexpr size_t n = 200000;
  const struct {
    const char* shape;
    std::string html;
    std::string text;
  } cases[] = {
      {"closed divs", repeat("<div>", n) + "deep" + repeat("</div>", n), "deep"},
      {"unclosed bold", repeat("<b>", n) + "bold", "bold"},
      {"unclosed options", "<select>" + repeat("<option>o", n) + "</select>", repeat("o", n)},
      {"unclosed cells", "<table><tr>" + repeat("<td>c", n) + "</table>", repeat("c", n)},
      {"paragraphs in spans", repeat("<span><p>t", n), repeat("t", n)},
      {"attributes", repeat("<font color=\"#fff\" face='Arial Black'>", n) + "f" + repeat("</font>", n), "f"},
  };
  for (const auto& c : cases) {
    const BoundedHtml out = boundHtmlNesting(c.html);
    const Shape shape = shapeOf(out.html);
    EXPECT_LE(shape.depth, kMaxHtmlDepth + 2) << c.shape;  // bold and italic may add a level each
    EXPECT_EQ(out.deepest, shape.depth) << c.shape;
    std::string text = shape.text;
    EXPECT_EQ(text, c.text) << c.shape;
    EXPECT_LE(out.html.size(), 2 * c.html.size()) << c.shape;
    EXPECT_FALSE(out.cancelled);
  }
}

// Pages of a sane depth keep their meaning; end tags left out are written
// in where the next element of the kind ends its sibling.
TEST(HtmlNesting, OrdinaryPagesPassWithTheirEndTagsMadeExplicit) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"<h1>Guide</h1><p>Go <b>north</b>.</p>", "<h1>Guide</h1><p>Go <b>north</b>.</p>"},
      {"<p>one<p>two", "<p>one</p><p>two"},
      {"<ul><li>one<li>two</ul>", "<ul><li>one</li><li>two</li></ul>"},
      {"<dl><dt>a<dd>b<dt>c</dl>", "<dl><dt>a</dt><dd>b</dd><dt>c</dt></dl>"},
      {"<table><tr><td>1<td>2<tr><td>3</table>", "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>"},
      {"<p>text<div>block</div>", "<p>text</p><div>block</div>"},
      {"<B>x</i>y</B>", "<B>xy</b>"},                           // a stray end tag goes
      {"a<!-- <b> -->b", "ab"},                                 // comments go
      {"<!DOCTYPE html><br/>1 < 2 <3", "<!DOCTYPE html><br/>1 < 2 <3"},
      {"<a title=\"x>y\">link</a>", "<a title=\"x>y\">link</a>"},
      {"<style>p>b{}</style><script>if(a<b)s='</div>'</SCRIPT>t", "<style>p>b{}</style><script>if(a<b)s='</div>'</SCRIPT>t"},
      {"<div><b>unfinished", "<div><b>unfinished"},
  };
  for (const auto& c : cases) {
    const BoundedHtml out = boundHtmlNesting(c.in);
    EXPECT_EQ(out.html, c.out) << c.in;
    EXPECT_EQ(out.left_out, 0u) << c.in;
  }
}

// Below the bound, elements are left out but paragraphs and items keep a
// line each, and the levels above the bound close as they should.
TEST(HtmlNesting, BelowTheBoundParagraphsKeepTheirLines) {
  const size_t deep = kMaxHtmlDepth + 36;
  const std::string html =
      repeat("<div>", deep) + "<p>one<p>two<ul><li><b>three</b> <i>four</ul>" + repeat("</div>", deep) + "<p>after";
  const BoundedHtml out = boundHtmlNesting(html);
  EXPECT_EQ(out.deepest, kMaxHtmlDepth + 1);  // the bold, then the italic, at one level below the divs
  // The divs, two paragraphs, the list, its item, the bold and the italic.
  EXPECT_EQ(out.left_out, deep - kMaxHtmlDepth + 6);
  // Bold and italic stay; the italic left open ends with the level it is in.
  EXPECT_NE(out.html.find("one<br>two<br><b>three</b> <i>four</i></div>"), std::string::npos)
      << out.html.substr(0, 600);
  // Every div that was kept is closed before the last paragraph.
  EXPECT_NE(out.html.find(repeat("</div>", kMaxHtmlDepth) + "<p>after"), std::string::npos);
  EXPECT_EQ(shapeOf(out.html).text, "onetwothree fourafter");
}

TEST(HtmlNesting, StopsWhenAskedTo) {
  struct Stop : Progress {
    bool cancelled() const override { return true; }
  } stop;
  const std::string html = repeat("<div>text</div>", 100000);
  const BoundedHtml out = boundHtmlNesting(html, stop);
  EXPECT_TRUE(out.cancelled);
  EXPECT_LT(out.html.size(), html.size() / 2);
}

// A long page is marked for reading in pieces only before blocks at the top
// of the page, never inside a list or a table, a piece apart.
TEST(HtmlNesting, MarksALongPageForReadingInPiecesBetweenTopBlocks) {
  std::string html = "<html><head><style>.x{font-weight:bold}</style></head><body>";
  std::vector<std::pair<size_t, size_t>> lists;  // where each list starts and ends in the page
  for (int i = 0; i < 30000; ++i) {
    html += "<p>paragraph " + std::to_string(i) + " <span class=x>bold</span>";  // left open
    if (i % 5000 == 0) {
      const size_t from = html.size();
      html += "<ul>" + repeat("<li>an item of a long list", 20000) + "</ul>";
      lists.emplace_back(from, html.size());
    }
  }
  html += "</body></html>";
  const BoundedHtml out = boundHtmlNesting(html);
  EXPECT_EQ(out.styles, "<style>.x{font-weight:bold}</style>");
  ASSERT_GT(out.splits.size(), 4u);
  size_t previous = 0;
  for (const size_t at : out.splits) {
    EXPECT_GE(at - previous, kHtmlPieceBytes);
    previous = at;
    const std::string start = out.html.substr(at, 4);
    EXPECT_TRUE(start == "<p>p" || start == "<ul>") << start;
    // Every paragraph before the mark was closed before it: the piece stands alone.
    const std::string before = out.html.substr(at - 11, 11);
    EXPECT_TRUE(before == "</span></p>" || before == "t</li></ul>") << before;
  }
  // No mark inside a list (the lists' places in the output: found by their text).
  for (size_t from = out.html.find("<ul>"); from != std::string::npos; from = out.html.find("<ul>", from + 1)) {
    const size_t to = out.html.find("</ul>", from);
    for (const size_t at : out.splits) EXPECT_FALSE(at > from && at < to) << at;
  }
  EXPECT_EQ(lists.size(), 6u);
}

}  // namespace
}  // namespace vantor::viewers
