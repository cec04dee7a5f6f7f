/**
 * What the page knows about where it runs: the view mode (by window width, or
 * "print"), the kind of device, the browser, and whether it runs as an installed
 * web application. The view mode is kept up to date while the page lives.
 */
import { readable, type Readable } from "svelte/store";

export type ViewMode = "print" | "sm" | "md" | "lg" | "xl" | "2xl";
export type Device = "mobile" | "tablet" | "desktop";
export type Browser = "Chrome" | "Firefox" | "Safari" | "Internet Explorer" | "Unknown";

export function viewModeFor(width: number, printing: boolean): ViewMode {
  if (printing) return "print";
  if (width < 640) return "sm";
  if (width < 768) return "md";
  if (width < 1024) return "lg";
  if (width < 1280) return "xl";
  return "2xl";
}

export function deviceOf(userAgent: string): Device {
  if (userAgent.includes("Mobile")) return "mobile";
  if (userAgent.includes("Tablet")) return "tablet";
  return "desktop";
}

export function browserOf(userAgent: string): Browser {
  if (userAgent.includes("Chrome")) return "Chrome";
  if (userAgent.includes("Firefox")) return "Firefox";
  if (userAgent.includes("Safari")) return "Safari";
  if (userAgent.includes("MSIE") || userAgent.includes("Trident")) return "Internet Explorer";
  return "Unknown";
}

function mediaMatches(query: string): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia(query).matches;
}

function isPrinting(): boolean {
  return mediaMatches("print") || document.body.classList.contains("is-printing");
}

export const viewMode: Readable<ViewMode> = readable<ViewMode>(
  viewModeFor(window.innerWidth, false),
  (set) => {
    const update = (): void => set(viewModeFor(window.innerWidth, isPrinting()));
    const printing = (): void => set("print");
    update();
    window.addEventListener("resize", update);
    window.addEventListener("beforeprint", printing);
    window.addEventListener("afterprint", update);
    return () => {
      window.removeEventListener("resize", update);
      window.removeEventListener("beforeprint", printing);
      window.removeEventListener("afterprint", update);
    };
  },
);

export const device: Device = deviceOf(navigator.userAgent);
export const browser: Browser = browserOf(navigator.userAgent);

/** True when the page runs as an installed web application (standalone display mode). */
export function isInstalled(): boolean {
  return mediaMatches("(display-mode: standalone)");
}

/** Windows of this width or less get the bottom bar instead of the side bar. */
export const NARROW_QUERY = "(max-width: 767px)";

export const isNarrow: Readable<boolean> = readable(mediaMatches(NARROW_QUERY), (set) => {
  if (typeof window.matchMedia !== "function") return;
  const query = window.matchMedia(NARROW_QUERY);
  const update = (): void => set(query.matches);
  update();
  query.addEventListener?.("change", update);
  return () => query.removeEventListener?.("change", update);
});
