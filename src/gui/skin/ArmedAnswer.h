#pragma once
// A stand-in for the user at a question the program asks (a message box, the calibration
// prompt), for tests: armed before the question opens, it is handed the question once the
// question's own event loop runs, and answers it there as a user's click would. Unarmed, the
// question waits for the user as ever.
#include <QTimer>

#include <functional>
#include <utility>

namespace velunor {

template <typename Question>
class ArmedAnswer {
public:
    using Answer = std::function<void(Question&)>;

    // Answers every question of this kind that opens from now on; an empty answer disarms.
    static void arm(Answer answer) { armed() = std::move(answer); }

    // The question is opening: hands it to the armed answer from the event loop it opens into.
    static void consult(Question& question)
    {
        if (armed())
            QTimer::singleShot(0, &question, [&question] {
                if (armed())
                    armed()(question);
            });
    }

private:
    static Answer& armed()
    {
        static Answer answer;
        return answer;
    }
};

}  // namespace velunor
