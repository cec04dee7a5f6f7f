/**
 * Uncaught errors, unhandled promise rejections and every `fetch` of the page that
 * throws or answers with status 0 go to the recovery routine.
 */
export function installGlobalHandlers(
  recover: (failure: unknown) => void,
  win: Window = window,
): void {
  win.addEventListener("error", (event) => recover(event.error ?? event.message));
  win.addEventListener("unhandledrejection", (event) => recover(event.reason));

  const pageFetch = win.fetch.bind(win);
  win.fetch = async (input, init) => {
    try {
      const response = await pageFetch(input, init);
      if (response.status === 0) recover(response);
      return response;
    } catch (error) {
      recover(error);
      throw error;
    }
  };
}
