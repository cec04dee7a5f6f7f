import { get } from "svelte/store";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { barColour, creep, createLoadingBar, easeOut, type FrameClock } from "./loading-bar";

/** Animation frames on demand: the test decides when a frame passes and what time it is. */
function manualClock() {
  let time = 0;
  let waiting = new Map<number, (time: number) => void>();
  let next = 1;
  const clock: FrameClock = {
    requestFrame: (callback) => (waiting.set(next, callback), next++),
    cancelFrame: (handle) => void waiting.delete(handle),
    now: () => time,
  };
  return {
    clock,
    frame(ms = 16) {
      time += ms;
      const due = waiting;
      waiting = new Map();
      for (const callback of due.values()) callback(time);
    },
  };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("loading bar", () => {
  it.each([
    [0, 7.2],
    [50, 53.2],
    [85, 85.5],
    [89.8, 90],
    [90, 90],
  ])("creeps from %d to %d in one frame", (from, to) => {
    expect(creep(from)).toBeCloseTo(to, 6);
  });

  it("eases out towards the end", () => {
    expect([0, 0.5, 1].map(easeOut)).toEqual([0, 0.75, 1]);
  });

  it.each([
    [0, "accent"],
    [2, "accent"],
    [3, "yellow"],
    [5, "yellow"],
    [6, "orange"],
  ] as const)("%d requests in flight colour it %s", (count, colour) => {
    expect(barColour(count)).toBe(colour);
  });

  it("shows, climbs, never passes 90 %, then runs to 100 % in 400 ms and hides", () => {
    const { clock, frame } = manualClock();
    const bar = createLoadingBar(clock);

    bar.setCount(1);
    expect(get(bar)).toMatchObject({ visible: true, progress: 0 });
    for (let i = 0; i < 500; i++) frame();
    expect(get(bar).progress).toBe(90);

    bar.setCount(0);
    frame(0);
    frame(200);
    expect(get(bar).progress).toBeCloseTo(90 + 10 * 0.75, 6);
    frame(200);
    expect(get(bar).progress).toBe(100);

    vi.advanceTimersByTime(849);
    expect(get(bar).visible).toBe(true);
    vi.advanceTimersByTime(1);
    expect(get(bar)).toMatchObject({ visible: false, progress: 100 });
    vi.advanceTimersByTime(300);
    expect(get(bar).progress).toBe(0);
  });

  it("restarts from 0 when loading starts again while it stands at 100 %", () => {
    const { clock, frame } = manualClock();
    const bar = createLoadingBar(clock);
    bar.setCount(1);
    frame();
    bar.setCount(0);
    frame(0);
    frame(400);
    bar.setCount(2);
    expect(get(bar)).toMatchObject({ visible: true, progress: 0 });
    bar.setCount(6);
    expect(get(bar).colour).toBe("orange");
    vi.advanceTimersByTime(2000);
    expect(get(bar).visible).toBe(true);
  });
});
