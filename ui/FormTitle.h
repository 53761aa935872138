// The title window shown during start-up: title picture, progress message and progress bar.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace quorlane {

struct RunTimeTexts;

class FormTitle : public QWidget {
    Q_OBJECT

  public:
    explicit FormTitle(QWidget* parent = nullptr);

    QLabel* Lb_msg() const { return m_Lb_msg; }
    QWidget* Pic_ProgressBar(int index) const {
        return m_Pic_ProgressBar.at(static_cast<std::size_t>(index));
    }
    // The dark bar's left edge, in twips within the light bar.
    std::int32_t progressLeftTwips() const { return m_progressLeftTwips; }
    void setProgressLeftTwips(std::int32_t twips);
    // The light bar's width in twips.
    static constexpr std::int32_t kProgressWidthTwips = 1770;

    // Start-up's step 0 to 14: the window repainted, the dark bar moved right by a tenth of the
    // light bar's width per step, and the message changed after the fifth and the tenth step.
    void showStep(int step, const RunTimeTexts& texts);

  protected:
    // Destroyed by another program while it shows, the window is taken as closed: it is only
    // the start-up's splash, so it is no longer shown and start-up goes on without it.
    bool event(QEvent* event) override;

  private:
    QLabel* m_Image1 = nullptr;
    QLabel* m_Lb_msg = nullptr;
    std::array<QWidget*, 2> m_Pic_ProgressBar{};
    std::int32_t m_progressLeftTwips = 0;
};

}  // namespace quorlane
