// The settings panel: the cartridge parameters every transfer job is built from.
// The user changes them through the lists; Info and FLASH set them from code
// through the select operations, which leave the user-selection slots alone.
#pragma once

#include <QGroupBox>
#include <cstdint>

#include "ui/settings_choice.h"

class QCheckBox;
class QComboBox;
class QLabel;

class Settings : public QGroupBox {
  Q_OBJECT

 public:
  explicit Settings(QWidget* parent = nullptr);

  void selectMmcType(int mapper);
  void selectMirType(int code);
  void selectPrgSize(int bytes);
  void selectChrSize(int bytes);
  void selectRamSize(int bytes);
  void storePrgCRC(uint32_t crc) { prgCRC = crc; }
  void selectReadTwice(bool on);

  QComboBox* mmcTypeBox() const { return mmcTypeCombo; }
  QComboBox* mirTypeBox() const { return mirTypeCombo; }
  QComboBox* prgSizeBox() const { return prgSizeCombo; }
  QComboBox* chrSizeBox() const { return chrSizeCombo; }
  QComboBox* ramSizeBox() const { return ramSizeCombo; }
  QCheckBox* adapterBox() const { return checkBox; }
  QCheckBox* readTwiceBox() const { return readTwiceCheck; }

 public slots:
  void setMmcType(int type);
  void setMirType(int type);
  void setChrSize(int index);
  void setPrgSize(int index);
  void setRamSize(int index);
  void setCheck(int index);
  void setReadTwice(bool on);
  int getMmcType();
  int getMirType();
  int getPrgSize();
  int getChrSize();
  int getRamSize();
  bool getCheckType();
  int getPrgCRC();
  bool getReadTwice();

 private:
  int32_t mmcType = 0;
  int32_t mirType = 3;
  int32_t prgSize = 16384;
  int32_t chrSize = 0;
  int32_t ramSize = 0;
  bool checkType = false;
  bool readTwice = false;
  // No cartridge identified yet: scripts receive 0, which matches no database CRC.
  uint32_t prgCRC = 0;

  QComboBox* mmcTypeCombo = nullptr;
  QComboBox* mirTypeCombo = nullptr;
  QComboBox* prgSizeCombo = nullptr;
  QComboBox* chrSizeCombo = nullptr;
  QComboBox* ramSizeCombo = nullptr;
  QCheckBox* checkBox = nullptr;
  QCheckBox* readTwiceCheck = nullptr;
};
