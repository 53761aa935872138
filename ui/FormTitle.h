// The title window shown during start-up: title picture, progress message and progress bar.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace quorlane {

class FormTitle : public QWidget {
    Q_OBJECT

  public:
    explicit FormTitle(QWidget* parent = nullptr);

    QLabel* Lb_msg() const { return m_Lb_msg; }
    QWidget* Pic_ProgressBar(int index) const {
        return m_Pic_ProgressBar.at(static_cast<std::size_t>(index));
    }
    // The dark bar's left edge, in twips within the light bar.
    std::int32_t ProgressLeftTwips() const { return m_progressLeftTwips; }
    void SetProgressLeftTwips(std::int32_t twips);
    // The light bar's width in twips.
    static constexpr std::int32_t kProgressWidthTwips = 1770;

  private:
    QLabel* m_Image1 = nullptr;
    QLabel* m_Lb_msg = nullptr;
    std::array<QWidget*, 2> m_Pic_ProgressBar{};
    std::int32_t m_progressLeftTwips = 0;
};

}  // namespace quorlane
