#!/usr/bin/env python3
"""A Tk window, which tells nothing to the accessibility bus: a form with one
button. Arguments: title, x, y, button text. Prints "ready" with the button's
and the window's root coordinates once it is on screen, "no tk" when Tk is
missing."""
import sys

try:
    import tkinter as tk
except ImportError:
    print("no tk", flush=True)
    sys.exit(0)

title, x, y, caption = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
root = tk.Tk()
root.title(title)
root.geometry("480x260+%d+%d" % (x, y))
root.configure(bg="white")
button = tk.Button(root, text=caption, font=("DejaVu Sans", 16), bg="white", relief="groove")
button.place(x=40, y=40, width=220, height=48)


def report():
    root.update()
    print("ready", button.winfo_rootx(), button.winfo_rooty(), button.winfo_width(),
          button.winfo_height(), root.winfo_rootx(), root.winfo_rooty(), flush=True)


root.after(600, report)
root.mainloop()
