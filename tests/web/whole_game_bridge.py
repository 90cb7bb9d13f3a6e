"""The whole game's play-through (sea_page_play, built from tests/web/page_play.cpp) played on a
live page: each driver command it writes on its file descriptor 3 is answered by the page's
seaDriver, on its descriptor 4; "restart" (the app closed and opened again) is a real reload of
the page."""
import json
import os
import subprocess


def play(page, program):
    """Runs the play-through against the page; the number of reloads it made. Raises when the
    play-through fails."""
    commands_read, commands_write = os.pipe()
    answers_read, answers_write = os.pipe()

    def place_pipes():
        os.dup2(commands_write, 3)
        os.dup2(answers_read, 4)

    process = subprocess.Popen([program], pass_fds=(3, 4), preexec_fn=place_pipes)
    os.close(commands_write)
    os.close(answers_read)
    reloads = commands_answered = 0
    with os.fdopen(commands_read, "rb") as commands, os.fdopen(answers_write, "wb") as answers:
        for line in commands:
            command = line.decode().rstrip("\n")
            if command.split()[:1] == ["restart"]:
                page.open(reload=True)
                reloads += 1
                answer = {"ok": True}
            else:
                answer = page.drive(command)
            answers.write(json.dumps(answer).encode() + b"\n")
            answers.flush()
            commands_answered += 1
    print(f"  the page answered {commands_answered} driver commands and was reloaded {reloads}"
          " times")
    if process.wait() != 0:
        raise AssertionError(f"the play-through on the page failed ({program} exited "
                             f"{process.returncode}; its report is above)")
    return reloads
