#include "ui/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

template <size_t N>
void fill(QComboBox* box, const SettingsChoice (&list)[N]) {
  for (const SettingsChoice& entry : list) box->addItem(QString::fromLatin1(entry.label));
  box->setCurrentIndex(0);
}

// Selecting from code: QComboBox::setCurrentIndex does not emit activated(),
// so the user-selection slots stay quiet.
template <size_t N>
void selectByValue(QComboBox* box, const SettingsChoice (&list)[N], int value, int32_t& stored) {
  for (const SettingsChoice& entry : list) {
    if (entry.value == value) {
      box->setCurrentIndex(entry.code);
      stored = entry.value;
      return;
    }
  }
}

template <size_t N>
int32_t valueAt(const SettingsChoice (&list)[N], int index, int32_t previous) {
  return index >= 0 && index < static_cast<int>(N) ? list[index].value : previous;
}

}  // namespace

Settings::Settings(QWidget* parent) : QGroupBox(parent) {
  setTitle(tr("Settings"));

  auto* outer = new QVBoxLayout;
  auto* row = new QHBoxLayout;
  auto* labels = new QVBoxLayout;
  auto* lists = new QVBoxLayout;
  auto* options = new QVBoxLayout;

  const char* const labelTexts[] = {QT_TR_NOOP("MMC TYPE:"), QT_TR_NOOP("MIR TYPE:"), QT_TR_NOOP("PRG SIZE:"),
                                    QT_TR_NOOP("CHR SIZE:"), QT_TR_NOOP("RAM SIZE:")};
  for (const char* text : labelTexts) labels->addWidget(new QLabel(tr(text), this));

  mmcTypeCombo = new QComboBox(this);
  mirTypeCombo = new QComboBox(this);
  prgSizeCombo = new QComboBox(this);
  chrSizeCombo = new QComboBox(this);
  ramSizeCombo = new QComboBox(this);
  for (QComboBox* box : {mmcTypeCombo, mirTypeCombo, prgSizeCombo, chrSizeCombo, ramSizeCombo})
    lists->addWidget(box);

  checkBox = new QCheckBox(tr("Enable old NES adapter support"), this);
  options->addWidget(checkBox);
  readTwiceCheck = new QCheckBox(tr("Read twice and compare"), this);
  readTwiceCheck->setToolTip(tr("Dump and Read RAM read the cartridge twice and fail when the reads differ."));
  options->addWidget(readTwiceCheck);

  row->addLayout(labels);
  row->addLayout(lists);
  outer->addLayout(row);
  outer->addLayout(options);
  setLayout(outer);

  for (int mapper = 0; mapper < kMapperCount; ++mapper) mmcTypeCombo->addItem(QString::number(mapper));
  mmcTypeCombo->setCurrentIndex(0);
  mmcType = 0;
  fill(mirTypeCombo, mirTypeList);
  mirType = mirTypeList[0].value;
  fill(prgSizeCombo, prgSizeList);
  prgSize = prgSizeList[0].value;
  fill(chrSizeCombo, chrSizeList);
  chrSize = chrSizeList[0].value;
  fill(ramSizeCombo, ramSizeList);
  ramSize = ramSizeList[0].value;
  checkType = false;

  connect(mmcTypeCombo, QOverload<int>::of(&QComboBox::activated), this, &Settings::setMmcType);
  connect(mirTypeCombo, QOverload<int>::of(&QComboBox::activated), this, &Settings::setMirType);
  connect(prgSizeCombo, QOverload<int>::of(&QComboBox::activated), this, &Settings::setPrgSize);
  connect(chrSizeCombo, QOverload<int>::of(&QComboBox::activated), this, &Settings::setChrSize);
  connect(ramSizeCombo, QOverload<int>::of(&QComboBox::activated), this, &Settings::setRamSize);
  connect(checkBox, &QCheckBox::stateChanged, this, &Settings::setCheck);
  connect(readTwiceCheck, &QCheckBox::toggled, this, &Settings::setReadTwice);
}

void Settings::selectMmcType(int mapper) {
  // The database also knows extended mapper numbers that the list (and the
  // iNES header) cannot hold; those leave the selection as it is.
  if (mapper < 0 || mapper >= mmcTypeCombo->count()) return;
  mmcType = mapper;
  mmcTypeCombo->setCurrentIndex(mapper);
}

void Settings::selectMirType(int code) { selectByValue(mirTypeCombo, mirTypeList, code, mirType); }
void Settings::selectPrgSize(int bytes) { selectByValue(prgSizeCombo, prgSizeList, bytes, prgSize); }
void Settings::selectChrSize(int bytes) { selectByValue(chrSizeCombo, chrSizeList, bytes, chrSize); }
void Settings::selectRamSize(int bytes) { selectByValue(ramSizeCombo, ramSizeList, bytes, ramSize); }

void Settings::selectReadTwice(bool on) { readTwiceCheck->setChecked(on); }

void Settings::setMmcType(int type) { mmcType = type; }
void Settings::setMirType(int type) { mirType = valueAt(mirTypeList, type, mirType); }
void Settings::setChrSize(int index) { chrSize = valueAt(chrSizeList, index, chrSize); }
void Settings::setPrgSize(int index) { prgSize = valueAt(prgSizeList, index, prgSize); }
void Settings::setRamSize(int index) { ramSize = valueAt(ramSizeList, index, ramSize); }
void Settings::setCheck(int index) { checkType = index == Qt::Checked; }
void Settings::setReadTwice(bool on) { readTwice = on; }

int Settings::getMmcType() { return mmcType; }
int Settings::getMirType() { return mirType; }
int Settings::getPrgSize() { return prgSize; }
int Settings::getChrSize() { return chrSize; }
int Settings::getRamSize() { return ramSize; }
bool Settings::getCheckType() { return checkType; }
int Settings::getPrgCRC() { return static_cast<int>(prgCRC); }
bool Settings::getReadTwice() { return readTwice; }
