"""The start of a new game as a list of steps that the page plays by tapping its canvas and the
desktop's driver plays by pressing the same buttons: ("tap", button), ("tap-calling", operation)
for the button bound to an operation, and ("advance", seconds)."""

# Long enough for a view's black transition to end.
SETTLE = 1.6

OPENING = [("advance", 1.1), ("tap", "StaIma"), ("advance", 5.0)]
CONVERSATION = [("tap", "KaiwaO"), ("tap", "KaiwaT"), ("tap", "KaiwaTh"), ("tap", "KaiwaF"),
                ("advance", 9.1)]


def walk(*buttons):
    return [step for b in buttons for step in (("tap", b), ("advance", SETTLE))]


def solve(panel, presses):
    """A lamp panel set by pressing each lamp the given number of times."""
    steps = []
    for k, count in enumerate(presses):
        steps += [("tap-calling", f"{panel}.PushButtonLamp{k + 1}")] * count
    return steps + [("advance", 2.1)]


def pick_up(stem):
    return [("tap", f"{stem}Get"), ("tap", f"{stem}DisClose")]


# The firewood from the first panel and the match from the second; the firewood is then put in
# the stove, the first use of an item.
FIRST_ITEMS = (walk("GoKinkoTan", "GoHoQ") + solve("HoQ", [2, 4, 7]) + pick_up("Maki") +
               walk("KinTanD", "FrontDown", "FRight", "GoRoomFront", "GoRoomIn", "GoOtyaHiki",
                    "GoYadoQ") +
               solve("YadoQ", [0, 1, 1, 1, 0, 1]) + pick_up("Match") +
               walk("OtyaHikiD", "RoomOtherD", "GoStobu", "GoStobuMado"))
USE_FIREWOOD = [("tap", "StoveDoor"), ("tap", "MakiI"), ("tap", "StoveInside"), ("advance", 0.5)]
KEYS_AFTER_USE = {"doesHaveSaisyo": True, "doesHaveMaki": True, "doesHaveConSta": True,
                  "doesHaveMatch": True, "doesHaveMakiOn": True}


def button_calling(buttons, operation):
    for b in buttons:
        if operation in b["calls"]:
            return b["name"]
    raise AssertionError(f"no button that calls {operation} can be pressed now")


def play_on_page(page, steps, touch=True):
    for kind, arg in steps:
        if kind == "advance":
            page.must(f"advance {arg}")
        elif kind == "tap":
            page.tap(arg, touch)
        else:
            page.tap(button_calling(page.must("buttons")["buttons"], arg), touch)


def play_on_desktop(driver, steps):
    for kind, arg in steps:
        if kind == "advance":
            driver.must(f"advance {arg}")
        elif kind == "tap":
            driver.must(f"press {arg}")
        else:
            driver.must(f"press {button_calling(driver.must('buttons')['buttons'], arg)}")
