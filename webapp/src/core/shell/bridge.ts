/**
 * The desktop shell injects one global object into every page of its window.
 * Its presence is how the client knows it runs inside the desktop program.
 */
export interface ShellBridge {
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
}

declare global {
  interface Window {
    __BOLTWISE_SHELL__?: ShellBridge;
  }
}

export function shellBridge(): ShellBridge | null {
  return typeof window !== "undefined" ? (window.__BOLTWISE_SHELL__ ?? null) : null;
}

export function isDesktopShell(): boolean {
  return shellBridge() !== null;
}

/** Makes the shell's window visible; a refusal is harmless, the page simply stays hidden. */
export async function showWindow(): Promise<void> {
  const bridge = shellBridge();
  if (!bridge) return;
  try {
    await bridge.invoke("show_window");
  } catch {
    // Nothing the page can do about it; the shell's own start-up path reports real faults.
  }
}
