// Our own reader of the .qm files against Qt's: every text of every shipped
// translation must come out as the window shows it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>

#include "cli/message_catalog.h"

namespace {

struct Source {
  QByteArray context, text;
};

// The (context, source) pairs of a .ts file.
std::vector<Source> sources_of(const QString& ts) {
  QFile file(ts);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ts.toStdString();
  QXmlStreamReader xml(&file);
  std::vector<Source> out;
  QByteArray context;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("name")) context = xml.readElementText().toUtf8();
    if (xml.name() == QLatin1String("source")) out.push_back({context, xml.readElementText().toUtf8()});
  }
  return out;
}

}  // namespace

TEST(MessageCatalog, EveryShippedTextReadsAsQtReadsIt) {
  for (const char* name : {"vu3_chs", "vu3_jpn", "vu3_en"}) {
    const QString qm = QStringLiteral(VU3_QM_DIR "/") + name + ".qm";
    QTranslator qt;
    ASSERT_TRUE(qt.load(qm)) << name;
    MessageCatalog ours;
    ASSERT_TRUE(ours.load(qm.toStdString())) << name;
    const std::vector<Source> sources = sources_of(QStringLiteral(VU3_TS_DIR "/") + name + ".ts");
    ASSERT_GT(sources.size(), 50u);
    int translated = 0;
    for (const Source& s : sources) {
      QString expected = qt.translate(s.context.constData(), s.text.constData());
      if (expected.isEmpty()) expected = QString::fromUtf8(s.text);
      else ++translated;
      EXPECT_EQ(ours.lookup(s.context.constData(), s.text.constData()), expected.toStdString())
          << name << " " << s.context.constData() << ": " << s.text.constData();
    }
    EXPECT_GT(translated, 50) << name;
  }
}

TEST(MessageCatalog, TheContextCounts) {
  MessageCatalog catalog;
  ASSERT_TRUE(catalog.load(VU3_QM_DIR "/vu3_jpn.qm"));
  const std::string inContext = catalog.lookup("MainTab", "Can not open RI Duduri.");
  EXPECT_NE(inContext, "Can not open RI Duduri.");
  EXPECT_EQ(catalog.lookup("NoSuchContext", "Can not open RI Duduri."), "Can not open RI Duduri.");
  EXPECT_EQ(catalog.lookup("MainTab", "No such text."), "No such text.");
}

TEST(MessageCatalog, DamagedFilesLeaveEnglish) {
  QFile file(VU3_QM_DIR "/vu3_chs.qm");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray good = file.readAll();
  const std::vector<uint8_t> bytes(good.begin(), good.end());
  MessageCatalog catalog;
  // Cut anywhere: loading never reads past the end, and what loads still works or stays English.
  for (size_t cut = 0; cut < bytes.size(); cut += 97) {
    catalog.load_bytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    const std::string text = catalog.lookup("MainTab", "Dump");
    EXPECT_FALSE(text.empty());
  }
  std::vector<uint8_t> wrong = bytes;
  wrong[0] ^= 0xFF;
  EXPECT_FALSE(catalog.load_bytes(wrong));
  EXPECT_EQ(catalog.lookup("MainTab", "Dump"), "Dump");
  EXPECT_FALSE(catalog.load("/nonexistent/vu3_chs.qm"));
}
