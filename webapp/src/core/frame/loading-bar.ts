/**
 * The thin bar across the top of the window while requests are in flight. It
 * creeps towards 90 % while anything is loading, runs to 100 % when the last
 * request ends, then fades out.
 */
import { writable, type Readable } from "svelte/store";

export const CREEP_LIMIT = 90;
export const FINISH_MS = 400;
export const HIDE_AFTER_MS = 850;
export const RESET_AFTER_MS = 300;

/** One animation frame's step while loading: fast at first, slower near the limit. */
export function creep(progress: number): number {
  return Math.min(CREEP_LIMIT, progress + Math.max(0.5, (CREEP_LIMIT - progress) * 0.08));
}

/** Ease-out of the final run to 100 %, t from 0 to 1. */
export function easeOut(t: number): number {
  return 1 - (1 - t) ** 2;
}

export type BarColour = "accent" | "yellow" | "orange";

export function barColour(inFlight: number): BarColour {
  if (inFlight <= 2) return "accent";
  if (inFlight <= 5) return "yellow";
  return "orange";
}

export interface LoadingBarState {
  progress: number;
  visible: boolean;
  colour: BarColour;
}

export interface FrameClock {
  requestFrame(callback: (time: number) => void): number;
  cancelFrame(handle: number): void;
  now(): number;
}

export const browserClock: FrameClock = {
  requestFrame: (callback) => requestAnimationFrame(callback),
  cancelFrame: (handle) => cancelAnimationFrame(handle),
  now: () => performance.now(),
};

export interface LoadingBar extends Readable<LoadingBarState> {
  /** Tells the bar how many requests are in flight now. */
  setCount(count: number): void;
  destroy(): void;
}

export function createLoadingBar(clock: FrameClock = browserClock): LoadingBar {
  let state: LoadingBarState = { progress: 0, visible: false, colour: "accent" };
  const store = writable(state);
  let count = 0;
  let frame: number | undefined;
  let timers: ReturnType<typeof setTimeout>[] = [];

  function publish(change: Partial<LoadingBarState>): void {
    state = { ...state, ...change };
    store.set(state);
  }

  function stop(): void {
    if (frame !== undefined) clock.cancelFrame(frame);
    frame = undefined;
    for (const timer of timers) clearTimeout(timer);
    timers = [];
  }

  function climb(): void {
    frame = clock.requestFrame(() => {
      publish({ progress: creep(state.progress) });
      climb();
    });
  }

  function finish(): void {
    const from = state.progress;
    const start = clock.now();
    const step = (): void => {
      const t = Math.min(1, (clock.now() - start) / FINISH_MS);
      publish({ progress: from + (100 - from) * easeOut(t) });
      if (t < 1) {
        frame = clock.requestFrame(step);
        return;
      }
      frame = undefined;
      timers.push(
        setTimeout(() => {
          publish({ visible: false });
          timers.push(setTimeout(() => publish({ progress: 0 }), RESET_AFTER_MS));
        }, HIDE_AFTER_MS),
      );
    };
    frame = clock.requestFrame(step);
  }

  return {
    subscribe: store.subscribe,
    setCount(next) {
      const previous = count;
      count = next;
      publish({ colour: barColour(next) });
      if (previous === 0 && next > 0) {
        stop();
        publish({ visible: true, progress: state.progress >= 100 ? 0 : state.progress });
        climb();
      } else if (previous > 0 && next === 0) {
        stop();
        finish();
      }
    },
    destroy: stop,
  };
}
